select data_emissao_relatorio, utiliza_desclassificacao_banda 
  from korva_pec.parametros
  where codigo_empresa = :codigo_empresa
